// The enhanced look's lines of help, in the player's language: under "PAUSE" how to leave
// the pause, and over the foot of the title picture what each key does (the picture's own
// lettering knows neither the options nor what the stage keys start).
#pragma once

#include "platform/language.hpp"

namespace zephyrion {

class Surface;
class TextRenderer;

namespace look {

void DrawPauseHelp(Surface& surface, TextRenderer& text, Language language);
void DrawTitleHelp(Surface& surface, TextRenderer& text, Language language);

}  // namespace look
}  // namespace zephyrion
