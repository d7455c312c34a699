// Every text that the game shows in Japanese, with its English counterpart: the game's own
// Japanese lines stand as they are, and the English ones beside them, one line for each,
// drawn in the same place and at the same size. "{}" stands for a number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/language.hpp"

namespace zephyrion {

struct GameText {
  int x, y, size;  // where the game draws it (x kCentred: across the middle); y -1: in a box
  std::string_view japanese, english;
};

inline constexpr int kCentred = -1;

namespace texts {
// The load-failure box.
inline constexpr GameText kLoadFailed{0, -1, 12, "データの読み込みに失敗しました。",
                                      "The game's data could not be loaded."};
// The heads-up display during the final battle.
inline constexpr GameText kFinalBattle{320, 0, 12, "最終決戦", "FINAL"};
// The game-over screen: so many challengers have fallen.
inline constexpr GameText kFallen{80, 200, 12, "こうして{}人の", "And so, {} in all,"};
inline constexpr GameText kFallenEnd{100, 220, 12, "挑戦者たちが散っていった",
                                     "the challengers fell."};
// The clear screen: you are the conqueror, or the perfect conqueror, number so many.
inline constexpr GameText kYouAre{80, 220, 12, "あなたは", "You are"};
inline constexpr GameText kConqueror{80, 240, 12, "{}人目の制覇者です", "conqueror number {}."};
inline constexpr GameText kPerfectConqueror{80, 240, 12, "{}人目の完全制覇者です",
                                            "perfect conqueror number {}."};
// The enhanced look's lines: how to leave the pause, and on the title what the keys do.
inline constexpr GameText kResumeHint{kCentred, 222, 12, "Tab・Start・クリックで再開",
                                      "Tab, Start or click: resume"};
inline constexpr GameText kTitleStart{kCentred, 366, 12,
                                      "Z・Space：スタート　O：設定　R：リプレイ　P：練習",
                                      "Z, Space: start   O: options   R: replays   P: practice"};
inline constexpr GameText kTitleStages{kCentred, 388, 12,
                                       "F1〜F6：ステージ2〜7　F7：最終決戦の手前",
                                       "F1–F6: stages 2–7     F7: before the final battle"};
inline constexpr GameText kTitleControls{kCentred, 420, 12,
                                         "矢印 移動　Z ショット　X ボム　Tab ポーズ",
                                         "Arrows move   Z fire   X bomb   Tab pause"};
inline constexpr GameText kTitleQuit{kCentred, 438, 12, "Esc ゲームを終える", "Esc ends the game"};
}  // namespace texts

// Every text above, for the tests that hold the table complete.
inline constexpr std::array<const GameText*, 12> kEveryGameText = {
    &texts::kLoadFailed, &texts::kFinalBattle, &texts::kFallen,           &texts::kFallenEnd,
    &texts::kYouAre,     &texts::kConqueror,   &texts::kPerfectConqueror, &texts::kResumeHint,
    &texts::kTitleStart, &texts::kTitleStages, &texts::kTitleControls,    &texts::kTitleQuit};

// The texts of the game's panels (the options), which the panel lays out itself: each label
// fits kPanelLabelWidth, each value kPanelValueWidth, each line of its own kPanelLineWidth.
struct PanelText {
  std::string_view japanese, english;
};
inline constexpr int kPanelLabelWidth = 180;
inline constexpr int kPanelValueWidth = 150;
inline constexpr int kPanelLineWidth = 350;

namespace texts {
inline constexpr PanelText kOptions{"オプション", "OPTIONS"};
inline constexpr PanelText kMusicVolume{"BGMの音量", "Music volume"};
inline constexpr PanelText kEffectsVolume{"効果音の音量", "Effects volume"};
inline constexpr PanelText kMute{"消音", "Mute"};
inline constexpr PanelText kLook{"見た目", "Look"};
inline constexpr PanelText kEnhanced{"強化", "enhanced"};
inline constexpr PanelText kClassic{"クラシック", "classic"};
inline constexpr PanelText kShake{"ボムで揺れる", "Shake on a bomb"};
inline constexpr PanelText kWindowScale{"ウィンドウの倍率", "Window scale"};
inline constexpr PanelText kAuto{"自動", "auto"};
inline constexpr PanelText kFullScreen{"フルスクリーン", "Full screen"};
inline constexpr PanelText kLanguage{"言語", "Language"};
inline constexpr PanelText kShowFrameRate{"フレームレートを表示", "Show the frame rate"};
inline constexpr PanelText kFlashes{"ボムの閃光", "Bomb flash"};
inline constexpr PanelText kFullFlash{"通常", "full"};
inline constexpr PanelText kReducedFlash{"控えめ", "reduced"};
inline constexpr PanelText kOn{"オン", "on"};
inline constexpr PanelText kOff{"オフ", "off"};
// The actions that take extra keys, by their keys in settings.ini.
struct ActionText {
  std::string_view key;
  PanelText text;
};
inline constexpr ActionText kActions[] = {
    {"up", {"上へ", "Up"}},         {"down", {"下へ", "Down"}},     {"left", {"左へ", "Left"}},
    {"right", {"右へ", "Right"}},   {"fire", {"ショット", "Fire"}}, {"bomb", {"ボム", "Bomb"}},
    {"pause", {"ポーズ", "Pause"}}, {"quit", {"やめる", "Quit"}}};
inline constexpr PanelText kPressAKey{"追加するキーを押してください（Esc：やめる）",
                                      "Press the key to add (Esc: cancel)"};
inline constexpr PanelText kKeyTaken{"そのキーは別の操作に使われています",
                                     "That key already works another action"};
inline constexpr PanelText kKeyKept{"そのキーはゲームが使います", "That key is kept for the game"};
inline constexpr PanelText kCannotSave{"設定を保存できません（この回だけ有効です）",
                                       "The settings cannot be saved: kept for this run"};
inline constexpr PanelText kOptionsHelp{"上下：選ぶ　左右：変える　Z：決定",
                                        "Up, down: choose   Left, right: change   Z: pick"};
inline constexpr PanelText kOptionsHelpMore{"Del：キーを消す　Esc：戻る",
                                            "Del: clear the keys   Esc: back"};
}  // namespace texts

// Every label and value of a row (the actions' labels are kActions).
inline constexpr std::array<const PanelText*, 10> kEveryPanelLabel = {
    &texts::kFlashes,  &texts::kMusicVolume,  &texts::kEffectsVolume, &texts::kMute,
    &texts::kLook,     &texts::kShake,        &texts::kWindowScale,   &texts::kFullScreen,
    &texts::kLanguage, &texts::kShowFrameRate};
inline constexpr std::array<const PanelText*, 7> kEveryPanelValue = {
    &texts::kFullFlash, &texts::kReducedFlash, &texts::kEnhanced, &texts::kClassic,
    &texts::kAuto,      &texts::kOn,           &texts::kOff};
// The replays: the table of the best games, the kept games, and watching one.
namespace texts {
inline constexpr PanelText kReplays{"リプレイ", "REPLAYS"};
inline constexpr PanelText kBestGames{"ベスト10", "The ten best"};
inline constexpr PanelText kKeptGames{"記録したゲーム", "Games kept"};
inline constexpr PanelText kNoGames{"まだありません", "none yet"};
inline constexpr PanelText kUnreadable{"読めません", "unreadable"};
inline constexpr PanelText kUnfinished{"途中まで", "unfinished"};
inline constexpr PanelText kPractice{"練習", "practice"};
inline constexpr PanelText kReplayGone{"そのリプレイはもうありません", "That replay is gone"};
inline constexpr PanelText kDeleteAsk{"このリプレイを消しますか？　Z：はい　Esc：いいえ",
                                      "Delete this replay?   Z: yes   Esc: no"};
inline constexpr PanelText kReplaysHelp{"Z：見る　Del：消す　Esc：戻る",
                                        "Z: watch    Del: delete    Esc: back"};
inline constexpr PanelText kWatchHelp{"1〜6・＋−：速さ　Space：止める　→：1コマ",
                                      "1–6, + −: speed   Space: pause   →: a tick"};
inline constexpr PanelText kWatchHelpMore{"←→：10秒　PgUp・PgDn：ステージ　Esc：戻る",
                                          "← →: 10 s   PgUp, PgDn: stage   Esc: back"};
inline constexpr PanelText kReplayDiffers{"このリプレイは別の版で記録されました",
                                          "This replay was recorded by another build"};
// How far a game went (the score table's words: ReachedName).
inline constexpr PanelText kStage{"ステージ{}", "stage {}"};
inline constexpr PanelText kFinalOpen{"最終決戦（通常）", "final battle, open"};
inline constexpr PanelText kFinalShield{"最終決戦（盾）", "final battle, shield"};
inline constexpr PanelText kClearOpen{"制覇（通常）", "cleared, open"};
inline constexpr PanelText kClearShield{"制覇（盾）", "cleared, shield"};
inline constexpr PanelText kPerfect{"完全制覇", "perfect clear"};
}  // namespace texts

// Practice.
namespace texts {
inline constexpr PanelText kPracticeTitle{"練習", "PRACTICE"};
inline constexpr PanelText kPracticeWhere{"どこから", "Where"};
inline constexpr PanelText kPracticeShips{"自機", "Ships"};
inline constexpr PanelText kPracticeBomb{"ボム", "Bomb"};
inline constexpr PanelText kPracticeGo{"始める", "Start"};
inline constexpr PanelText kBossNumber{"ボス{}", "boss {}"};
inline constexpr PanelText kPracticeHelp{"上下：選ぶ　左右：変える　Z：始める　Esc：戻る",
                                         "Up, down: choose   Left, right: change   Z: start"};
inline constexpr PanelText kBossDown{"ボスを倒した", "The boss is down"};
inline constexpr PanelText kShipsOut{"自機がなくなった", "No ships left"};
inline constexpr PanelText kPracticeAgain{"Z：もう一度　Esc：タイトルへ",
                                          "Z: again   Esc: to the title"};
}  // namespace texts

inline constexpr std::array<const PanelText*, 20> kEveryPanelLine = {
    &texts::kOptions,    &texts::kPressAKey,     &texts::kKeyTaken,        &texts::kKeyKept,
    &texts::kCannotSave, &texts::kOptionsHelp,   &texts::kOptionsHelpMore, &texts::kReplays,
    &texts::kBestGames,  &texts::kKeptGames,     &texts::kNoGames,         &texts::kUnreadable,
    &texts::kUnfinished, &texts::kReplayGone,    &texts::kDeleteAsk,       &texts::kReplaysHelp,
    &texts::kWatchHelp,  &texts::kReplayDiffers, &texts::kPractice,        &texts::kWatchHelpMore};
inline constexpr std::array<const PanelText*, 10> kEveryPracticeText = {
    &texts::kPracticeTitle, &texts::kPracticeWhere, &texts::kPracticeShips, &texts::kPracticeBomb,
    &texts::kPracticeGo,    &texts::kBossNumber,    &texts::kPracticeHelp,  &texts::kBossDown,
    &texts::kShipsOut,      &texts::kPracticeAgain};
inline constexpr std::array<const PanelText*, 6> kEveryReachedText = {
    &texts::kStage,     &texts::kFinalOpen,   &texts::kFinalShield,
    &texts::kClearOpen, &texts::kClearShield, &texts::kPerfect};

// How far a game went, from the score table's words, in the language.
std::string ReachedText(Language language, std::string_view reached);

std::string_view TextIn(Language language, const PanelText& text);
// The label of the action that settings.ini names by that key.
const PanelText& ActionLabel(std::string_view key);

// The text in a language, the number written into its "{}".
std::string TextIn(Language language, const GameText& text, int32_t number = 0);

}  // namespace zephyrion
