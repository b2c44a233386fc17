/*
 * Puts a text on the system clipboard through SDL; a refusal is only logged, so the caller is not
 * told.
 */
#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_error.h>

#include <string>

#include "engine/log/Log.h"
#include "game/core/GameSettings.h"

void GameSettings::CopyToClipboard(std::string_view str) {
  const std::string text(str);  // SDL wants a terminated string
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    engine::Log::Warning(std::string("CopyToClipboard: no clipboard (") + SDL_GetError() + ")");
  }
}
