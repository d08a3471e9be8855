#include "FileAttributes.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>

#include <cerrno>
#include <cstring>

namespace {

// Collects the first failure that the copy must not pass over. The libraries report each failure through
// the context's callback, with errno still that of the failed call.
struct Failures {
  error_context context{&Failures::Note, nullptr, nullptr};
  int error = 0;

  static void Note(error_context* context, const char* /*format*/, ...) {
    const int code = errno;
    auto* self = reinterpret_cast<Failures*>(context);
    const bool letBe = code == ENOTSUP || code == ENOSYS || code == EPERM || code == EACCES;
    if (self->error == 0 && !letBe) self->error = code == 0 ? EIO : code;
  }
};

// The extended attributes that a new file gets a value of its own for are not copied: the access lists,
// which the permissions' copy brings, those that /etc/xattr.conf says to skip, and the SELinux context,
// which the file gets from its folder (cp keeps it only when asked to).
int Copied(const char* name, error_context* context) {
  return std::strcmp(name, "security.selinux") != 0 && attr_copy_check_permissions(name, context);
}

}  // namespace

std::string CopyAccessListAndAttributes(int from, int to) {
  Failures failures;
  perm_copy_fd("", from, "", to, &failures.context);
  if (failures.error != 0) return std::string("access list not kept: ") + std::strerror(failures.error);
  attr_copy_fd("", from, "", to, Copied, &failures.context);
  if (failures.error != 0)
    return std::string("extended attributes not kept: ") + std::strerror(failures.error);
  return "";
}
