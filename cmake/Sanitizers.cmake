# ZEPHYRION_SANITIZE=address,undefined builds everything with those sanitizers; a report
# aborts the program, so a test that provokes one fails.
set(ZEPHYRION_SANITIZE "" CACHE STRING "Comma-separated sanitizers (for example address,undefined)")
if(ZEPHYRION_SANITIZE)
  add_compile_options(-fsanitize=${ZEPHYRION_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZEPHYRION_SANITIZE})
endif()
