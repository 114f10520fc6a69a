// Tones as square waves queued on an SDL audio device that is opened the
// first time a tone sounds. Without a device Beep fails at once.
#include <algorithm>

#include "platform_internal.h"

namespace {

constexpr int kRate = 44100;
constexpr int16_t kAmplitude = 4000;
constexpr int32_t kMaxFrequency = 32767;
constexpr int32_t kMaxDuration = 60000;  // a minute; longer requests are refused
constexpr int kChunk = 4096;
constexpr Uint64 kDrainSlackMs = 1000;         // a device that stops playing cannot hang the caller
constexpr Uint32 kMaxQueuedBytes = kRate * 2;  // a second of queued tones

bool OpenDevice(plat::ToneState& t) {
  if (t.tried) return t.device != 0;
  t.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  t.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  // The audio reference is held only with the device, so that shutting down
  // gives back exactly what was taken and a program's own audio stays.
  if (t.device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return t.device != 0;
}

// Queues the wave in chunks from one fixed buffer.
bool QueueWave(SDL_AudioDeviceID device, int32_t frequency, int64_t samples) {
  static int16_t chunk[kChunk];
  for (int64_t done = 0; done < samples; done += kChunk) {
    int64_t count = std::min<int64_t>(kChunk, samples - done);
    for (int64_t i = 0; i < count; i++)
      chunk[i] = ((done + i) * 2 * frequency / kRate) % 2 ? -kAmplitude : kAmplitude;
    if (SDL_QueueAudio(device, chunk, static_cast<Uint32>(count * 2)) != 0) return false;
  }
  return true;
}

bool Drain(SDL_AudioDeviceID device, int32_t duration) {
  Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(duration) + kDrainSlackMs;
  while (SDL_GetQueuedAudioSize(device) > 0 && SDL_GetTicks64() < deadline) SDL_Delay(1);
  return SDL_GetQueuedAudioSize(device) == 0;
}

int32_t Play(SDL_AudioDeviceID device, int32_t frequency, int32_t duration) {
  SDL_ClearQueuedAudio(device);
  bool queued = QueueWave(device, frequency, int64_t{duration} * kRate / 1000);
  SDL_PauseAudioDevice(device, 0);
  bool played = queued && Drain(device, duration);
  SDL_PauseAudioDevice(device, 1);
  SDL_ClearQueuedAudio(device);
  return played;
}

// Appends the tone behind those still playing; the device plays on by itself.
int32_t PlayQueued(SDL_AudioDeviceID device, int32_t frequency, int32_t duration) {
  int64_t samples = int64_t{duration} * kRate / 1000;
  if (SDL_GetQueuedAudioSize(device) + samples * 2 > kMaxQueuedBytes) return 0;
  if (!QueueWave(device, frequency, samples)) return 0;
  SDL_PauseAudioDevice(device, 0);
  return 1;
}

bool ValidTone(int32_t frequency, int32_t duration) {
  return frequency > 0 && frequency <= kMaxFrequency && duration > 0 && duration <= kMaxDuration;
}

// Tallies per frequency in a small fixed table; once it is full, new
// frequencies only count towards the total.
void Count(plat::ToneState& t, int32_t frequency) {
  t.total++;
  for (int i = 0; i < plat::kBeepSlots; i++) {
    if (t.frequencies[i] == 0) t.frequencies[i] = frequency;
    if (t.frequencies[i] == frequency) return void(t.counts[i]++);
  }
}

using Player = int32_t (*)(SDL_AudioDeviceID device, int32_t frequency, int32_t duration);

int32_t Sound(int32_t frequency, int32_t duration, Player play) {
  plat::ToneState& t = plat::state.tone;
  if (!ValidTone(frequency, duration)) return 0;
  if (t.counting) {
    Count(t, frequency);
    return 1;
  }
  return OpenDevice(t) ? play(t.device, frequency, duration) : 0;
}

}  // namespace

namespace plat {

void ToneShutdown() {
  ToneState& t = state.tone;
  if (t.device) {
    SDL_CloseAudioDevice(t.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  t.device = 0;
  t.tried = false;
}

}  // namespace plat

int32_t Beep(int32_t frequency, int32_t duration) { return Sound(frequency, duration, Play); }

int32_t BeepQueued(int32_t frequency, int32_t duration) {
  return Sound(frequency, duration, PlayQueued);
}

int32_t TestQueuedToneMs() {
  const plat::ToneState& t = plat::state.tone;
  return t.device ? static_cast<int32_t>(SDL_GetQueuedAudioSize(t.device) * 1000 / (kRate * 2)) : 0;
}

void TestCountBeeps(int32_t on) { plat::state.tone.counting = on != 0; }

int64_t TestBeepCount(int32_t frequency) {
  const plat::ToneState& t = plat::state.tone;
  if (frequency == 0) return t.total;
  for (int i = 0; i < plat::kBeepSlots; i++)
    if (t.frequencies[i] == frequency) return t.counts[i];
  return 0;
}

void TestResetBeeps() {
  plat::ToneState& t = plat::state.tone;
  for (int i = 0; i < plat::kBeepSlots; i++) t.frequencies[i] = 0, t.counts[i] = 0;
  t.total = 0;
}
