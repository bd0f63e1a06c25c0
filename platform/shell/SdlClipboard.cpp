/*
 * Reads and writes the desktop clipboard's text through SDL, reporting a refused write on stderr.
 */
#include "platform/shell/SdlClipboard.h"

#include <SDL.h>

#include <cstdio>

namespace shell {

std::optional<std::string> SdlClipboard::read()
{
    if (!SDL_HasClipboardText())
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    // SDL allocated the text: it is copied, then given back through SDL_free.
    std::string copy = text;
    SDL_free(text);
    return copy;
}

bool SdlClipboard::write(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) == 0)
        return true;
    std::fprintf(stderr, "[Shell] the clipboard refused the text: %s\n", SDL_GetError());
    return false;
}

} // namespace shell
