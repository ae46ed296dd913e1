// Client of the local Ollama server on the loopback address: the installed models and one
// non-streamed chat answer. Plain HTTP, no proxy, no redirects: the dossier text sent in a
// chat must not leave this computer.
#pragma once

#include <string>

#include "uJson.h"

// One request to http://127.0.0.1:11434 + pad: POST of body as JSON (any status accepted)
// or, for an empty body, GET (only status 200 accepted). leesTimeoutMs bounds the whole
// request. Failures raise std::runtime_error with the transport's message.
std::string OllamaVerzoek(const std::string& pad, const std::string& body, int leesTimeoutMs);
// Fills lijst with the installed model names; false (and an empty list) when the server
// did not answer with status 200.
bool OllamaModellen(TJsonRij& lijst);
// The model's trimmed answer to the system and user texts; raises std::runtime_error when
// the server cannot be reached in time or the answer is empty.
std::string OllamaChat(const std::string& model, const std::string& systeem, const std::string& gebruiker);

namespace zv::seam {
// Sends the requests to this port of 127.0.0.1 instead (0: the standard port again).
void ZetOllamaPoort(int poort);
}  // namespace zv::seam
