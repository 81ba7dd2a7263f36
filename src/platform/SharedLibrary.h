#pragma once
// A shared library opened at run time rather than linked, for the libraries only some runs
// need: each one linked is loaded and bound at every launch, with everything it depends
// on. Opened once and kept for the rest of the run, as a linked library would be.

#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `soname` (e.g. "libcurl.so.4"); ok() says whether it opened, error() why not.
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Looks the function `name` up into `out`; false, with error() saying which, when the
  // library is not open or lacks it. Meant to be chained with &&.
  template <class F>
  bool Find(const char* name, F& out) {
    out = reinterpret_cast<F>(Symbol(name));
    return out != nullptr;
  }
  // Marks the library unusable, saying why.
  void Fail(std::string why) { error_ = soname_ + ": " + std::move(why); }

 private:
  void* Symbol(const char* name);

  std::string soname_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
