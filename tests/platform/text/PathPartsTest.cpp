/*
 * Checks how splitPath cuts a path of CP932 bytes at its last separator, "/" or "\", and the file
 * name at its last dot. In each row directory plus fileName gives the path again, and baseName
 * plus extension gives fileName.
 */
#include "platform/text/PathParts.h"
#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(PathParts, SplitsAtRealSeparatorsOnly)
{
    const struct {
        QByteArray path;
        // Keeps its closing separator, and is empty for a path without one, such as "README".
        QByteArray directory;
        QByteArray fileName;
        QByteArray baseName;
        // Starts with the dot: "a.tar.gz" gives ".gz" and leaves "a.tar", while the dot in
        // "dir.d\file" belongs to the directory and gives none.
        QByteArray extension;
    } cases[] = {
        { "c:\\windows\\notepad.exe", "c:\\windows\\", "notepad.exe", "notepad", ".exe" },
        { "/home/user/a.tar.gz", "/home/user/", "a.tar.gz", "a.tar", ".gz" },
        { "C:\\TOOLS/EDIT.EXE", "C:\\TOOLS/", "EDIT.EXE", "EDIT", ".EXE" },
        { "README", "", "README", "README", "" },
        { "dir.d\\file", "dir.d\\", "file", "file", "" },
        { "c:\\", "c:\\", "", "", "" },
        { "", "", "", "", "" },
        { ".hidden", "", ".hidden", "", ".hidden" },
        // 0x835C (ソ) and 0x955C (表) end in the byte of "\".
        { "C:\\\x83\x5C\x83\x74\x83\x67\\\x95\x5C.TXT", "C:\\\x83\x5C\x83\x74\x83\x67\\", "\x95\x5C.TXT", "\x95\x5C",
          ".TXT" },
        { "\x83\x5C\x83\x5C", "", "\x83\x5C\x83\x5C", "\x83\x5C\x83\x5C", "" },
        { "a\\\x82", "a\\", "\x82", "\x82", "" }, // a lead byte cut off at the end
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const PathParts parts = splitPath(c.path);
        EXPECT_EQ(parts.directory, c.directory);
        EXPECT_EQ(parts.fileName, c.fileName);
        EXPECT_EQ(parts.baseName, c.baseName);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

} // namespace
