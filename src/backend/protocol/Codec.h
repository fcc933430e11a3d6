#pragma once

#include "backend/protocol/Answer.h"
#include "backend/protocol/Decoded.h"
#include "backend/protocol/Request.h"

#include <string>
#include <string_view>

namespace brazemire::backend {

/// Requests and answers as JSON text on the wire. Decoding never throws: malformed or oversized text, a wrong
/// type or an unknown kind gives a failure that says which.
std::string encodeRequest(const Request& request);
Decoded<Request> decodeRequest(std::string_view text);

std::string encodeAnswer(const Answer& answer);
Decoded<Answer> decodeAnswer(std::string_view text);

/// An answer that carries only an error object, for the request with that id.
Answer errorAnswer(std::string requestId, std::string_view field, std::string_view code);

/// Whether a request id has the allowed form: 1 to 64 letters, digits, '-' or '_'.
bool isValidRequestId(std::string_view id);

} // namespace brazemire::backend
