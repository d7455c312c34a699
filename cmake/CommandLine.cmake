# zephyrion_command_line(target SOURCES...): the target reads its command line with CLI11
# in those sources. CLI11 is header-only, so each of them compiles the whole parser: 20 to
# 30 s at -O2, a third of that unoptimised. A command line is read once per run, so those
# sources are built without optimisation in every build; none of them holds a loop of the
# game or a tool.
function(zephyrion_command_line target)
  target_link_libraries(${target} PRIVATE CLI11::CLI11)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -O0)
endfunction()
