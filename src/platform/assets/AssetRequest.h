#pragma once
// The shared state of one asynchronous asset-loader request. The loader fills it on a
// later frame, on the main thread; the caller polls it or sets `completed`.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class AssetLoader;

enum class AsyncStatus { Running, Succeeded, Failed };

template <class T>
class AsyncRequest {
 public:
  AsyncStatus status() const { return status_; }
  bool isDone() const { return status_ != AsyncStatus::Running; }
  // Why the request failed; empty otherwise.
  const std::string& error() const { return error_; }
  // The loaded value; default-constructed unless the request succeeded.
  const T& result() const { return result_; }

  // Called once, when the request ends. Completion never comes in the frame of the
  // request, so setting this right after making it is always in time.
  std::function<void(const AsyncRequest&)> completed;

 private:
  friend class AssetLoader;
  void Succeed(T result) {
    result_ = std::move(result);
    End(AsyncStatus::Succeeded);
  }
  void Fail(std::string why) {
    error_ = std::move(why);
    End(AsyncStatus::Failed);
  }
  void End(AsyncStatus status) {
    status_ = status;
    if (completed) completed(*this);
  }

  AsyncStatus status_ = AsyncStatus::Running;
  std::string error_;
  T result_{};
};

// Requests are shared: the caller keeps its handle as long as it likes; a loader that
// goes away first leaves it Running.
template <class T>
using AssetHandle = std::shared_ptr<AsyncRequest<T>>;

}  // namespace engine
