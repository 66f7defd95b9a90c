// The browser's side of the sound: Emscripten's OpenAL plays through a Web Audio context, which
// a browser keeps suspended until the player touches the page. The page calls
// `mo_web_audio_resume` on each touch, click or key until the context runs, and its test hook
// reads the context's state through `mo_web_audio_state`.
#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, mo_audio_state, (), {
  var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
  if (!ctx) return 0;
  return ctx.state === 'running' ? 2 : (ctx.state === 'suspended' ? 1 : 3);
});
EM_JS(void, mo_audio_resume, (), {
  var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
  if (ctx && ctx.state === 'suspended') ctx.resume().catch(function() {});
});
// clang-format on

}  // namespace

extern "C" {

/// The sound's Web Audio context: 0 none (no device, or muted from the start), 1 suspended
/// (waiting for the player's first touch), 2 running, 3 closed.
EMSCRIPTEN_KEEPALIVE int mo_web_audio_state() {
  return mo_audio_state();
}

/// Starts a suspended sound context; to be called from within a touch, click or key handler,
/// the only moments a browser allows it.
EMSCRIPTEN_KEEPALIVE void mo_web_audio_resume() {
  mo_audio_resume();
}

}  // extern "C"
