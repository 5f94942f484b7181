# Run by the build (cmake -P): writes a C++ source that holds a file's bytes.
#   -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=kSymbol
# defines host::NAME[] and host::NAMESize.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
file(WRITE ${OUTPUT}
"// Generated from a build file by cmake/EmbedFile.cmake.\n#include <cstddef>\n#include <cstdint>\nnamespace host {\nextern const std::uint8_t ${NAME}[] = {${hex}};\nextern const std::size_t ${NAME}Size = sizeof(${NAME});\n}\n")
