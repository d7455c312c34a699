# SDL2 for the browser, from Debian's source package: only the parts the game calls
# (window and software renderer on the canvas, events, keyboard, mouse clicks, the Gamepad
# API through the joystick, Web Audio, timers, RWops), single-threaded. The file list
# replaces SDL's own configure run, which takes minutes under emcc.
set(sdl2_dir ${ZEPHYRION_SOURCES}/libsdl2)

# SDL's public headers with our configuration, where the game and SDL2_ttf find them.
file(GLOB sdl2_headers ${sdl2_dir}/include/*.h)
file(COPY ${sdl2_headers} DESTINATION ${ZEPHYRION_WEB_INCLUDE}/SDL2)
file(COPY ${CMAKE_CURRENT_LIST_DIR}/SDL_config.h DESTINATION ${ZEPHYRION_WEB_INCLUDE}/SDL2)

set(sdl2_sources
  SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c
  SDL_utils.c
  atomic/SDL_atomic.c atomic/SDL_spinlock.c
  audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c
  audio/SDL_wave.c audio/emscripten/SDL_emscriptenaudio.c
  cpuinfo/SDL_cpuinfo.c
  events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c
  events/SDL_events.c events/SDL_gesture.c events/SDL_keyboard.c
  events/SDL_keysym_to_scancode.c events/SDL_mouse.c events/SDL_quit.c
  events/SDL_scancode_tables.c events/SDL_touch.c events/SDL_windowevents.c
  events/imKStoUCS.c
  file/SDL_rwops.c
  joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c
  joystick/emscripten/SDL_sysjoystick.c
  render/SDL_render.c render/SDL_yuv_sw.c
  render/software/SDL_blendfillrect.c render/software/SDL_blendline.c
  render/software/SDL_blendpoint.c render/software/SDL_drawline.c
  render/software/SDL_drawpoint.c render/software/SDL_render_sw.c
  render/software/SDL_rotate.c render/software/SDL_triangle.c
  stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c
  stdlib/SDL_malloc.c stdlib/SDL_qsort.c stdlib/SDL_stdlib.c stdlib/SDL_string.c
  stdlib/SDL_strtokr.c
  thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c
  thread/generic/SDL_syssem.c thread/generic/SDL_systhread.c thread/generic/SDL_systls.c
  timer/SDL_timer.c timer/unix/SDL_systimer.c
  video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c
  video/SDL_blit_A.c video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c
  video/SDL_blit_slow.c video/SDL_bmp.c video/SDL_clipboard.c video/SDL_fillrect.c
  video/SDL_pixels.c video/SDL_rect.c video/SDL_shape.c video/SDL_stretch.c
  video/SDL_surface.c video/SDL_video.c video/SDL_yuv.c video/yuv2rgb/yuv_rgb.c
  video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c
  video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenvideo.c
)
list(TRANSFORM sdl2_sources PREPEND ${sdl2_dir}/src/)

add_library(web_sdl2 STATIC ${sdl2_sources})
target_include_directories(web_sdl2 SYSTEM PUBLIC ${ZEPHYRION_WEB_INCLUDE}/SDL2)
target_include_directories(web_sdl2 PRIVATE ${sdl2_dir}/src)
target_compile_options(web_sdl2 PRIVATE -w)
# The JavaScript helpers SDL's audio calls, as Emscripten's own SDL port links them (named
# in a file: their names begin with a dollar sign, which no shell leaves alone).
target_link_options(web_sdl2 INTERFACE
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl2_js_helpers.json)
