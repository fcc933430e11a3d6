/*
 * Appends a collection to the upload queue unless a linear search finds it waiting already.
 */
#include "brazemire/managers/SaveQueueManager.h"

#include <algorithm>

namespace brazemire {

void SaveQueueManager::addToQueue(SaveQueueCollection collection) {
    if (std::find(_queue.begin(), _queue.end(), collection) == _queue.end()) {
        _queue.push_back(collection);
    }
}

} // namespace brazemire
