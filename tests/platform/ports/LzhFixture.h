#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Builds small LZH archives for tests: level-0, level-1 and level-2 headers, entries stored (-lh0-) or compressed
// (-lh5-), directory entries (-lhd-), names given as raw bytes.
namespace LzhFixture {

inline std::uint16_t crc16(const QByteArray &data)
{
    std::uint16_t crc = 0;
    for (const char byte : data) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

inline void appendLittleEndian(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// -lh5- data made of blocks that each hold one run of a repeated byte: every block's three code tables are of
// the single-code form, so each of its symbols takes no bits at all.
inline QByteArray lh5(const QByteArray &data)
{
    QByteArray out;
    std::uint32_t accumulator = 0;
    int pending = 0;
    const auto put = [&](std::uint32_t value, int width) {
        for (int bit = width - 1; bit >= 0; --bit) {
            accumulator = (accumulator << 1) | ((value >> bit) & 1);
            if (++pending == 8) {
                out.append(static_cast<char>(accumulator));
                accumulator = 0;
                pending = 0;
            }
        }
    };
    for (qsizetype at = 0; at < data.size();) {
        qsizetype end = at;
        while (end < data.size() && data[end] == data[at] && end - at < 0xFFFF)
            ++end;
        put(static_cast<std::uint32_t>(end - at), 16); // symbols in the block
        put(0, 5); // code-length table: one code...
        put(0, 5); // ...which is 0
        put(0, 9); // literal table: one code...
        put(static_cast<unsigned char>(data[at]), 9); // ...this byte
        put(0, 4); // position table: one code...
        put(0, 4); // ...which is 0
        at = end;
    }
    if (pending > 0)
        out.append(static_cast<char>(accumulator << (8 - pending)));
    return out;
}

enum class Method { Stored, Lh5, Directory };

inline QByteArray methodName(Method method)
{
    switch (method) {
    case Method::Stored:
        return "-lh0-";
    case Method::Lh5:
        return "-lh5-";
    case Method::Directory:
        break;
    }
    return "-lhd-";
}

inline QByteArray packed(Method method, const QByteArray &data)
{
    return method == Method::Lh5 ? lh5(data) : data;
}

// A level-0 or level-1 header as the archive holds it: its size and byte sum in front, the packed data behind.
inline QByteArray withSizeAndChecksum(const QByteArray &header, const QByteArray &body)
{
    unsigned char sum = 0;
    for (const char byte : header)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(byte));
    QByteArray entry;
    entry.append(static_cast<char>(header.size()));
    entry.append(static_cast<char>(sum));
    return entry + header + body;
}

// A level-0 entry: the whole path in the name field, "\" between its parts.
inline QByteArray level0(Method method, const QByteArray &name, const QByteArray &data)
{
    const QByteArray body = packed(method, data);
    QByteArray header = methodName(method);
    appendLittleEndian(header, static_cast<std::uint32_t>(body.size()), 4);
    appendLittleEndian(header, static_cast<std::uint32_t>(data.size()), 4);
    appendLittleEndian(header, 0x58210000u, 4); // 2024-01-01 00:00 as an MS-DOS time
    header.append(char(0x20));
    header.append(char(0));
    header.append(static_cast<char>(name.size()));
    header += name;
    appendLittleEndian(header, crc16(data), 2);
    return withSizeAndChecksum(header, body);
}

// A level-1 entry: the whole path in the name field, as for level 0, and no extended headers.
inline QByteArray level1(Method method, const QByteArray &name, const QByteArray &data)
{
    const QByteArray body = packed(method, data);
    QByteArray header = methodName(method);
    appendLittleEndian(header, static_cast<std::uint32_t>(body.size()), 4); // data and extended headers: none
    appendLittleEndian(header, static_cast<std::uint32_t>(data.size()), 4);
    appendLittleEndian(header, 0x58210000u, 4);
    header.append(char(0x20));
    header.append(char(1));
    header.append(static_cast<char>(name.size()));
    header += name;
    appendLittleEndian(header, crc16(data), 2);
    header.append('M');
    appendLittleEndian(header, 0, 2);
    return withSizeAndChecksum(header, body);
}

// A level-2 entry: the name and the folder (parts ended by 0xFF) in extended headers, made on the system `os`;
// `wideSize` adds the extended header of sizes past 4 GiB, the original size then being wideSize.
inline QByteArray level2(Method method, const QByteArray &name, const QByteArray &folder, const QByteArray &data,
                         char os = 'M', std::optional<std::uint64_t> wideSize = std::nullopt)
{
    const QByteArray body = packed(method, data);
    QByteArray extended;
    const auto add = [&extended](char type, const QByteArray &content) {
        appendLittleEndian(extended, static_cast<std::uint32_t>(content.size() + 3), 2);
        extended.append(type);
        extended += content;
    };
    if (!name.isEmpty())
        add(0x01, name);
    if (!folder.isEmpty())
        add(0x02, folder);
    if (wideSize) {
        QByteArray sizes;
        appendLittleEndian(sizes, static_cast<std::uint32_t>(body.size()), 4);
        appendLittleEndian(sizes, 0, 4);
        appendLittleEndian(sizes, static_cast<std::uint32_t>(*wideSize), 4);
        appendLittleEndian(sizes, static_cast<std::uint32_t>(*wideSize >> 32), 4);
        add(0x42, sizes);
    }
    appendLittleEndian(extended, 0, 2);
    QByteArray header;
    appendLittleEndian(header, 0, 2);
    header += methodName(method);
    appendLittleEndian(header, static_cast<std::uint32_t>(body.size()), 4);
    appendLittleEndian(header, static_cast<std::uint32_t>(data.size()), 4);
    appendLittleEndian(header, 1700000000u, 4);
    header.append(char(0x20));
    header.append(char(2));
    appendLittleEndian(header, crc16(data), 2);
    header.append(os);
    header += extended;
    header[0] = static_cast<char>(header.size() & 0xFF);
    header[1] = static_cast<char>(header.size() >> 8);
    return header + body;
}

inline bool write(const QString &path, const std::vector<QByteArray> &entries)
{
    QByteArray archive;
    for (const QByteArray &entry : entries)
        archive += entry;
    archive.append(char(0));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size();
}

} // namespace LzhFixture
