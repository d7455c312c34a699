# stb_image and stb_image_write for the browser, from Debian's source package (libstb):
# single-file headers, put where the game includes them from (<stb/stb_image.h>).
file(COPY ${ZEPHYRION_SOURCES}/libstb/stb_image.h ${ZEPHYRION_SOURCES}/libstb/stb_image_write.h
     DESTINATION ${ZEPHYRION_WEB_INCLUDE}/stb)
set(STB_INCLUDE_DIR ${ZEPHYRION_WEB_INCLUDE})
