#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

WalCheckpointer::WalCheckpointer(std::string path) : _path(std::move(path)) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();
}

void WalCheckpointer::Request() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_requested) return;
    _requested = true;
  }
  // The thread starts with the first request: a short run, whose log never grows long enough to
  // be copied, starts none (and leaves no thread to stop at exit).
  if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  _wake.notify_one();
}

void WalCheckpointer::WaitIdle() {
  std::unique_lock<std::mutex> lock(_mutex);
  _idle.wait(lock, [this] { return (!_requested && !_busy) || _stopping; });
}

std::string WalCheckpointer::TakeProblem() {
  std::lock_guard<std::mutex> lock(_mutex);
  return std::exchange(_problem, {});
}

int WalCheckpointer::CompletedCopies() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _completed;
}

void WalCheckpointer::Run() {
  sqlite3* db = nullptr;
  bool reported = false;
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _requested || _stopping; });
    if (_stopping) break;
    _requested = false;
    _busy = true;
    lock.unlock();

    bool complete = false;
    // A connection learns that the file is in write-ahead mode from its first read.
    if (!db && (sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK)) {
      _openProblem = sqlite3_errmsg(db);
      sqlite3_close_v2(db);
      db = nullptr;
    }
    int logFrames = 0, copiedFrames = 0;
    const int rc = db ? sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                                  &copiedFrames)
                      : SQLITE_CANTOPEN;
    if (rc == SQLITE_OK) {
      complete = logFrames >= 0 && copiedFrames == logFrames;
    }
    // A busy file is tried again at the next request; any other failure is told once, on the
    // frame thread (the log is not for this one).
    std::string problem;
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && !reported) {
      problem = db ? sqlite3_errmsg(db) : _openProblem;
      reported = true;
    }

    lock.lock();
    if (!problem.empty()) _problem = std::move(problem);
    _busy = false;
    if (complete) ++_completed;
    if (!_requested) _idle.notify_all();
  }
  lock.unlock();
  sqlite3_close_v2(db);
  _idle.notify_all();
}

}  // namespace engine
