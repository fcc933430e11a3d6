/*
 * Holds an exclusive `flock` on the lock file for as long as the object lives; closing the
 * descriptor releases it.
 */
#include "bake/OutputLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace brazemire::bake {

OutputLock::OutputLock(const std::filesystem::path& file, Progress& progress)
    : _descriptor(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    // Tries without blocking first, so that the message appears only when there is a wait.
    if (_descriptor >= 0 && flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        progress.say("waiting for another bake of " + file.parent_path().string() + " to finish");
        flock(_descriptor, LOCK_EX);
    }
}

OutputLock::~OutputLock() {
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

} // namespace brazemire::bake
