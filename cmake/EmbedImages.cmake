# Writes OUT, a C++ source holding the PNG and JPEG files listed in FILES as byte arrays and a
# table of them by name (the file name without its extension). Run by the build: cmake -DOUT=... -DFILES=... -P.
set(arrays "")
set(table "")
set(count 0)
string(REPEAT "0x..," 20 row)
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char image${count}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "    {\"${name}\", image${count}, sizeof image${count}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${OUT}
  "// Made by cmake/EmbedImages.cmake from Common/Gui/images; edit the pictures, not this.\n"
  "#include \"EmbeddedImages.h\"\n\nnamespace\n{\n\n${arrays}} // namespace\n\n"
  "const EmbeddedImage EmbeddedImages[] = {\n${table}};\n"
  "const size_t EmbeddedImageCount = ${count};\n")
