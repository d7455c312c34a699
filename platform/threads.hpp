// Whether the platform layer may start threads of its own (the picture decoder, the font
// lookup). A web page runs the game on the page's one thread: there such work is done
// when it is first needed.
#pragma once

namespace zephyrion {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBackgroundThreads = false;
#else
inline constexpr bool kBackgroundThreads = true;
#endif

}  // namespace zephyrion
