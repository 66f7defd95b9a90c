#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

/// Copies the write-ahead log of an SQLite file back into the file on a thread of its own.
///
/// A commit in write-ahead mode only appends to the log, without waiting for the disk; the wait
/// (two flushes to the disk) comes when the log is copied into the file. Done on the frame thread,
/// as SQLite does by default every thousand pages, that copy would stall a frame. Here the frame
/// thread only asks (`Request`, which never waits for the disk) and this thread copies, through its
/// own connection, in the passive mode that never blocks a writer: a commit that meets a copy under
/// way appends to the log as usual, and the next request copies the rest.
class WalCheckpointer {
 public:
  /// A copier for the file at `path`; its thread starts, and opens its connection, at the first
  /// request.
  explicit WalCheckpointer(std::string path);
  /// Finishes a copy under way, then stops the thread and closes its connection.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  /// Asks for a copy of the log into the file; returns at once. Requests made while one is
  /// pending count as one.
  void Request();
  /// Waits until every request made so far has been carried out (or has failed).
  void WaitIdle();
  /// SQLite's message of the first copy that failed other than for a busy file, once; else
  /// empty. The commits stay safe in the log meanwhile, which the next start copies.
  std::string TakeProblem();
  /// Copies that ran to completion, every frame of the log then being in the file.
  int CompletedCopies();

 private:
  void Run();

  std::string _path;
  std::mutex _mutex;
  std::condition_variable _wake;  ///< a request or the stop, for the thread
  std::condition_variable _idle;  ///< the thread has nothing left to do, for `WaitIdle`
  bool _requested = false;
  bool _busy = false;
  bool _stopping = false;
  int _completed = 0;
  std::string _problem;
  std::string _openProblem;  ///< the thread's own: why its connection could not be opened
  std::thread _thread;       ///< started by the first request
};

}  // namespace engine
