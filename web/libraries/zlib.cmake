# zlib for the browser, from Debian's source package: only its CRC-32, which checks the
# pictures' PNG chunks.
set(zlib_dir ${ZEPHYRION_SOURCES}/zlib)
add_library(web_zlib STATIC ${zlib_dir}/crc32.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(web_zlib PRIVATE -w)
