/*
 * Turns each JSON object into one line and passes it to a sink or an append-mode file. The first
 * file failure closes the file, after which later lines are dropped silently.
 */
#include "engine/services/local/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

JsonLinesFile::JsonLinesFile(std::string path) : _path(std::move(path)) {
  _file = std::fopen(_path.c_str(), "ab");
  if (!_file) Drop("open");
}

JsonLinesFile::JsonLinesFile(std::string name, LineSink sink)
    : _path(std::move(name)), _sink(std::move(sink)) {}

JsonLinesFile::~JsonLinesFile() {
  if (_file) std::fclose(_file);
}

void JsonLinesFile::WriteLine(const nlohmann::ordered_json& object) {
  if (!_file && !_sink) return;
  _line.clear();
  // An indent of -1 keeps the object on one line; line breaks inside strings come out escaped.
  _line += object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (_sink) {
    _sink(_line);
    return;
  }
  _line.push_back('\n');
  if (std::fwrite(_line.data(), 1, _line.size(), _file) != _line.size() ||
      std::fflush(_file) != 0) {
    Drop("write to");
  }
}

void JsonLinesFile::Drop(const char* what) {
  // Saved first, because building and logging the message may change errno.
  const int error = errno;
  Log::Warning("[JsonLinesFile]: could not " + std::string(what) + " " + _path + " (" +
               std::strerror(error) + "); its lines are dropped");
  if (_file) std::fclose(_file);
  // Cleared so that WriteLine returns early and the destructor does not close the file twice.
  _file = nullptr;
}

}  // namespace engine
