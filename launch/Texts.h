#pragma once

// The library's texts in code page 932, the encoding of every string it exchanges with the host and the system.
namespace Texts {

// "..."をクリックしてください
inline constexpr char aboutValue[]
    = "\x22...\x22\x82\xf0\x83N\x83\x8a\x83\x62\x83N\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
// 実行ファイルではありません
inline constexpr char notAProgram[]
    = "\x8e\xc0\x8ds\x83t\x83@\x83\x43\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
inline constexpr char dropError[] = "Drop Error";
// バージョン情報
inline constexpr char aboutCaption[] = "\x83o\x81[\x83W\x83\x87\x83\x93\x8f\xee\x95\xf1";

inline constexpr char hostProduct[] = "Tavisu";
// The module description, also the about box's first line.
inline constexpr char libraryTitle[] = "Tavisu Launch Button Custom Control";
inline constexpr char noticeLine[] = "Copyright (C) The Tavisu authors";
// 絵・プログラム: Tavisu 制作チーム / (empty line) / ご愛用ありがとうございます
inline constexpr char credits[]
    = "\x8aG\x81\x45\x83v\x83\x8d\x83O\x83\x89\x83\x80: Tavisu "
      "\x90\xa7\x8d\xec\x83`\x81[\x83\x80\n\n"
      "\x82\xb2\x88\xa4\x97p\x82\xa0\x82\xe8\x82\xaa\x82\xc6\x82\xa4\x82\xb2\x82\xb4\x82\xa2"
      "\x82\xdc\x82\xb7";
inline constexpr char version[] = "0.82.001";

inline constexpr char helpFile[] = "LAUNCH.HLP";

} // namespace Texts
