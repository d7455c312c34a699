// The enhanced look: what the player sees and hears beyond the game's own picture and
// sounds. A moving sky replaces the black playfield; enemies burst in light and sparks;
// the bomb sends out a shockwave and shakes the picture; a struck boss flashes, a fallen
// one burns for a second; the ship's loss is a large explosion and its successor arrives
// in a ring of light; a fight opens with WARNING and shows the boss's health at the top.
//
// It watches the game and never takes part in it: it hears of events through GameEvents,
// reads the game state and the sprites through a const view, and draws at fixed steps of
// the tick (the form calls it there, with the game's generator locked); its own random
// generator makes its sparks. The game plays exactly alike whether it is there or not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/presentation/backdrop.hpp"
#include "app/presentation/boss_gauge.hpp"
#include "app/presentation/effects.hpp"
#include "app/presentation/look_sounds.hpp"
#include "app/presentation/swarm_marks.hpp"
#include "platform/language.hpp"
#include "platform/sprite.hpp"
#include "world/game_events.hpp"

namespace zephyrion {

class GameWorld;
class Host;
class Surface;
class TPictureCollectionItem;
class TPlayer;

namespace look {

struct PresentationOptions {
  std::filesystem::path dataDir;  // where EnhancedSounds.dxw is
  bool shake = true;              // the picture shakes when the bomb goes off
  bool reducedFlashes = false;    // the look's own great flash (the ship's loss) at half light
};

class Presentation final : public GameEvents {
 public:
  Presentation(const GameWorld& game, Host& host, PresentationOptions options);

  // The steps of the tick, in the order the form calls them while a game is shown:
  // the sky instead of the black fill, moving everything on by the tick's milliseconds;
  void DrawBackground(Surface& surface, int32_t elapsedMs);
  // the lights over the game objects (and the shake of the picture drawn so far);
  void DrawEffects(Surface& surface);
  // the boss's bar, the fight's WARNING and the plate under the heads-up texts, over the
  // screens and under the texts.
  void DrawOverlay(Surface& surface);
  // At any time: the paused picture is dimmed before "PAUSE" is written over it, and the
  // way out of the pause written under it.
  void DimForPause(Surface& surface);
  void DrawPauseHelp(Surface& surface, Language language);
  // Over the title picture: what the keys do.
  void DrawTitleHelp(Surface& surface, Language language);
  // The title's tick: its quiet loop plays (and goes on playing) while the title shows.
  void TitleShown(int32_t elapsedMs);

  // The player's choice, between games.
  void SetShake(bool shake) { options_.shake = shake; }
  void SetReducedFlashes(bool reduced) { options_.reducedFlashes = reduced; }

  void GameStarted(const TSprite& ship) override;
  void ShipFired(const TSprite& shot) override;
  void BombSetOff(const TSprite& ship) override;
  void ShipLost(const TSprite& ship) override;
  void Destroyed(const TSprite& target, Cause cause) override;
  void BossStruck(const TSprite& boss) override;
  void FightBegan(const TSprite& boss) override;
  void BossFell(const TSprite& boss) override;
  void ExtraLife(int8_t lives) override;

 private:
  BurstColours ColoursOf(const TSprite& sprite);
  void FollowShip();
  void DrawShipHalo(Canvas canvas) const;
  void DrawStruckBoss(Canvas canvas) const;
  void DrawWrecks(Canvas canvas) const;
  void DrawWarning(Surface& surface) const;
  void ShakeFinishedPicture(Canvas canvas);
  void SoundChain(int32_t elapsedMs);

  const GameWorld& game_;
  Host& host_;
  PresentationOptions options_;
  Backdrop backdrop_;
  Effects effects_;
  BossGauge gauge_;
  SwarmMarks swarm_;
  LookSounds sounds_;
  VisualRandom random_{0xC0FFEEu};
  int burstVariation_ = 0;
  SpriteRef<const TPlayer> ship_;    // the ship last seen, to notice a new one
  SpriteRef<const TSprite> struck_;  // the boss struck in this tick, which flashes
  int32_t warningMs_ = 0;            // left of the WARNING cue
  int32_t shakeMs_ = 0;              // left of the shake
  int32_t chainMs_ = 0;              // left of a boss's burning, for its sounds
  int32_t chainBeatMs_ = 0;          // to its next burst
  int32_t clockMs_ = 0;              // the look's own time, for blinking
  bool titleShown_ = false;          // the title's first frame is out
  std::unordered_map<const TPictureCollectionItem*, BurstColours> colours_;
  // What a fallen boss last showed, burning out under its explosions once the game has
  // freed it (a boss that stays in the picture, dying in its own way, shows itself).
  struct Wreck {
    SpriteRef<const TSprite> boss;
    const TPictureCollectionItem* image;
    int32_t pattern, x, y;
    int32_t ageMs;
  };
  std::vector<Wreck> wrecks_;
};

}  // namespace look
}  // namespace zephyrion
