#include "tools/assetgen/audio/fluid_render.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace zephyrion::assetgen {
namespace {

struct SettingsDeleter {
  void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
// The first synth of a process fills FluidSynth's shared tables and default modulators,
// unguarded: a synth started meanwhile in another thread (the tracks render in parallel)
// copies them half-made and plays its whole track a little differently. The samples of a
// soundfont are shared between the synths too, and loading or freeing them is not safe
// while another thread does the same. So starting a synth, loading its soundfont and
// freeing it all happen under one lock; rendering itself needs none.
std::mutex& SetUpLock() {
  static std::mutex lock;
  return lock;
}

struct SynthDeleter {
  void operator()(fluid_synth_t* synth) const {
    const std::lock_guard<std::mutex> hold(SetUpLock());
    delete_fluid_synth(synth);
  }
};
using SettingsPtr = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
using SynthPtr = std::unique_ptr<fluid_synth_t, SynthDeleter>;

enum MidiController {
  kVolume = 7,
  kPan = 10,
  kExpression = 11,
  kReverbSend = 91,
  kChorusSend = 93
};

// FluidSynth reports each soundfont sample it decodes; a build log needs only errors.
void QuietenLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

// Everything that could vary between runs is pinned: one rendering thread, every sample
// decoded at load, a fixed reverb (a large, fairly bright hall) and chorus (three voices,
// slow and shallow, for the pads and strings that send to it). The output is float, so
// FluidSynth's random dither never runs.
SettingsPtr FixedSettings() {
  SettingsPtr settings(new_fluid_settings());
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kMusicSampleRate);
  fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  fluid_settings_setint(settings.get(), "synth.polyphony", 256);
  fluid_settings_setint(settings.get(), "synth.midi-channels", 16);
  fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 0);
  fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
  fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.7);
  fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
  fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.8);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
  fluid_settings_setint(settings.get(), "synth.chorus.nr", 3);
  fluid_settings_setnum(settings.get(), "synth.chorus.level", 1.5);
  fluid_settings_setnum(settings.get(), "synth.chorus.speed", 0.3);
  fluid_settings_setnum(settings.get(), "synth.chorus.depth", 6.0);
  return settings;
}

void SetUpChannels(fluid_synth_t* synth, int soundfontId, const Song& song) {
  for (size_t i = 0; i < song.parts.size(); ++i) {
    const Part& part = song.parts[i];
    const int channel = static_cast<int>(i);
    fluid_synth_set_channel_type(synth, channel,
                                 part.drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    if (fluid_synth_program_select(synth, channel, soundfontId, part.bank, part.program) !=
        FLUID_OK) {
      throw std::runtime_error("the soundfont has no instrument " + std::to_string(part.bank) +
                               ":" + std::to_string(part.program) + " for part " + part.name);
    }
    fluid_synth_cc(synth, channel, kVolume, part.volume);
    fluid_synth_cc(synth, channel, kExpression, 127);
    fluid_synth_cc(synth, channel, kPan, part.pan);
    fluid_synth_cc(synth, channel, kReverbSend, part.reverb);
    fluid_synth_cc(synth, channel, kChorusSend, part.chorus);
  }
}

struct MidiEvent {
  // At one frame, notes end first (so that a repeated key strikes again), then the level
  // changes, then notes start at the new level.
  enum Kind { kNoteOff, kLevel, kNoteOn } kind;
  int64_t frame;
  int channel, key, value;  // a level change goes to every channel
};

// Drums get no note-off: each rings out its own sample.
std::vector<MidiEvent> MidiEvents(const Song& song) {
  std::vector<MidiEvent> events;
  for (const Note& note : song.notes) {
    events.push_back({MidiEvent::kNoteOn, song.FrameAt(note.start, kMusicSampleRate), note.part,
                      note.key, note.velocity});
    if (!song.parts[note.part].drums) {
      events.push_back({MidiEvent::kNoteOff,
                        song.FrameAt(note.start + note.length, kMusicSampleRate), note.part,
                        note.key, 0});
    }
  }
  for (const LevelChange& level : song.levels) {
    events.push_back(
        {MidiEvent::kLevel, song.FrameAt(level.start, kMusicSampleRate), 0, 0, level.value});
  }
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.kind < b.kind;
  });
  return events;
}

void Send(fluid_synth_t* synth, const MidiEvent& event, size_t channels) {
  switch (event.kind) {
    case MidiEvent::kNoteOff:
      fluid_synth_noteoff(synth, event.channel, event.key);
      break;
    case MidiEvent::kLevel:
      for (size_t channel = 0; channel < channels; ++channel)
        fluid_synth_cc(synth, static_cast<int>(channel), kExpression, event.value);
      break;
    case MidiEvent::kNoteOn:
      fluid_synth_noteon(synth, event.channel, event.key, event.value);
      break;
  }
}

}  // namespace

StereoBuffer RenderSong(const Song& song, const std::filesystem::path& soundfont,
                        int64_t ringOutFrames) {
  QuietenLog();
  SettingsPtr settings = FixedSettings();
  SynthPtr synth;
  int soundfontId = FLUID_FAILED;
  {
    const std::lock_guard<std::mutex> hold(SetUpLock());
    synth.reset(new_fluid_synth(settings.get()));
    if (!synth) throw std::runtime_error("FluidSynth could not start");
    soundfontId = fluid_synth_sfload(synth.get(), soundfont.c_str(), 0);
  }
  if (soundfontId == FLUID_FAILED)
    throw std::runtime_error("cannot load the soundfont " + soundfont.string());
  SetUpChannels(synth.get(), soundfontId, song);

  StereoBuffer out(
      static_cast<size_t>(song.FrameAt(song.lengthTicks, kMusicSampleRate) + ringOutFrames));
  int64_t rendered = 0;
  const auto renderUpTo = [&](int64_t frame) {
    const auto count = static_cast<int>(frame - rendered);
    if (count <= 0) return;
    fluid_synth_write_float(synth.get(), count, out.left.data() + rendered, 0, 1,
                            out.right.data() + rendered, 0, 1);
    rendered = frame;
  };
  for (const MidiEvent& event : MidiEvents(song)) {
    renderUpTo(event.frame);
    Send(synth.get(), event, song.parts.size());
  }
  renderUpTo(static_cast<int64_t>(out.Frames()));
  return out;
}

}  // namespace zephyrion::assetgen
