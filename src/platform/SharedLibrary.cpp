/*
 * Opens a library and looks up its functions, keeping the first lookup failure in error_ so that a
 * chain of lookups reports its cause.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  // RTLD_NOW binds every function here, so unresolved ones fail at opening.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = soname_ + " cannot be loaded: " + (why ? why : "unknown reason");
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, name);
  if (!found && error_.empty()) error_ = soname_ + " has no " + name;
  return found;
}

}  // namespace engine
