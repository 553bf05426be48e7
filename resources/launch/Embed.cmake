# Writes OUTPUT, a header holding each of FILES (a ;-list of paths) as a constexpr byte array named after the file
# ("ICON101.ICO" becomes ICON101_ICO), so a library can keep its pictures inside itself.
set(text "// Made at build time from the launch library's pictures; not kept in the sources.\n#pragma once\n\nnamespace EmbeddedArt {\n")
foreach(path IN LISTS FILES)
    get_filename_component(name ${path} NAME)
    string(MAKE_C_IDENTIFIER ${name} identifier)
    file(READ ${path} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND text "\ninline constexpr unsigned char ${identifier}[] = {\n    ${bytes}\n};\n")
endforeach()
string(APPEND text "\n} // namespace EmbeddedArt\n")
file(WRITE ${OUTPUT} "${text}")
