#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
int MixerVolume(float volume) {
  float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

bool IsSong(const AudioClip& clip) { return clip.length >= SdlAudioBackend::kStreamFrom; }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(bool headless, std::string* whyNot) {
  if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);  // a run without a window needs no sound card
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (whyNot) *whyNot = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // without it Ogg clips fail to decode; WAV needs nothing
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (whyNot) *whyNot = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->channelVoice_.assign(kChannels, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
  for (auto& [file, song] : songs_) Mix_FreeMusic(song);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const AudioClip& clip) {
  const std::string file = clip.file.string();
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  if (failed_.count(file)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    failed_.insert(file);
    Log("audio: cannot decode " + clip.path + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(file, chunk);
  return chunk;
}

Mix_Music* SdlAudioBackend::MusicOf(const AudioClip& clip) {
  const std::string file = clip.file.string();
  if (auto it = songs_.find(file); it != songs_.end()) return it->second;
  if (failed_.count(file)) return nullptr;
  Mix_Music* song = Mix_LoadMUS(file.c_str());
  if (!song) {
    failed_.insert(file);
    Log("audio: cannot decode " + clip.path + ": " + Mix_GetError());
    return nullptr;
  }
  songs_.emplace(file, song);
  return song;
}

// Songs open when they first play: opening one reads only its header.
void SdlAudioBackend::Prepare(const AudioClip& clip) {
  if (!IsSong(clip)) ChunkOf(clip);
}

// Whether the request went to the music channel (false: it plays as a decoded clip).
bool SdlAudioBackend::PlayStreamed(const VoiceRequest& request, VoiceId voice) {
  if (!request.loop || request.oneShot || request.atPoint || !IsSong(*request.clip) || musicVoice_) return false;
  Mix_Music* song = MusicOf(*request.clip);
  if (!song) return true;  // it would not decode either way; told once
  // The volume is set first, so the song does not start at the last one's level.
  Mix_VolumeMusic(MixerVolume(request.volume));
  if (Mix_PlayMusic(song, -1) != 0) {
    Log(std::string("audio: cannot play ") + request.clip->path + ": " + Mix_GetError());
    return true;
  }
  musicVoice_ = voice;
  return true;
}

VoiceId SdlAudioBackend::Play(const VoiceRequest& request) {
  VoiceId voice = ++next_;
  if (request.clip && PlayStreamed(request, voice)) return voice;
  Mix_Chunk* chunk = request.clip ? ChunkOf(*request.clip) : nullptr;
  if (!chunk) return voice;
  // A free channel takes its volume before it starts, so the first samples are not at the old level.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, MixerVolume(request.volume));
    if (Mix_PlayChannel(ch, chunk, request.loop ? -1 : 0) < 0) {
      Log(std::string("audio: cannot play ") + request.clip->path + ": " + Mix_GetError());
      return voice;
    }
    channelVoice_[ch] = voice;
    return voice;
  }
  if (!warnedFull_) {
    warnedFull_ = true;
    Log("audio: all " + std::to_string(kChannels) + " channels are busy; a sound was dropped");
  }
  return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelVoice_[ch] == voice) return ch;
  return -1;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (voice && voice == musicVoice_) {
    Mix_VolumeMusic(MixerVolume(volume));
    return;
  }
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void SdlAudioBackend::Stop(VoiceId voice, bool reachedEnd) {
  if (voice && voice == musicVoice_) {
    musicVoice_ = 0;
    Mix_HaltMusic();  // a streamed song loops, so it never plays out by itself
    return;
  }
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  channelVoice_[ch] = 0;
  // A voice that played out may already have made way for another on its channel: leave that one alone.
  if (!reachedEnd) Mix_HaltChannel(ch);
}

}  // namespace engine
