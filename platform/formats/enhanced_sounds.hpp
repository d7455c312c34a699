// The sound effects of the enhanced look, in a sound list of their own beside Sounds.dxw.
// Only the enhanced look reads the file, and a Data folder without it is still whole: the
// classic game loads its ten files and plays its three sounds as before.
#pragma once

#include <string_view>

namespace zephyrion {

inline constexpr std::string_view kEnhancedSoundsFile = "EnhancedSounds.dxw";
// The title's quiet loop, the enhanced look's own music beside the game's three tracks.
inline constexpr std::string_view kTitleLoopFile = "Title.mp3";

// The items in list order. The presentation plays them by name; the bursts are variations
// of one sound, to be picked in turn or at random so that a wave's kills do not all sound
// alike.
inline constexpr std::string_view kShotSound = "Shot";  // the ship fires
inline constexpr std::string_view kBombSound = "Bomb";  // the ship sets off its bomb
inline constexpr std::string_view kBurstSounds[] = {"Burst1", "Burst2", "Burst3"};  // an enemy dies
inline constexpr std::string_view kBossHitSound = "BossHit";      // a shot strikes a boss
inline constexpr std::string_view kWarningSound = "Warning";      // a boss fight begins
inline constexpr std::string_view kExtraLifeSound = "ExtraLife";  // a ship is won
inline constexpr std::string_view kGameStartSound = "GameStart";  // a game starts

inline constexpr std::string_view kEnhancedSoundNames[] = {
    kShotSound,    kBombSound,    kBurstSounds[0], kBurstSounds[1], kBurstSounds[2],
    kBossHitSound, kWarningSound, kExtraLifeSound, kGameStartSound};

}  // namespace zephyrion
