#pragma once

namespace brazemire {

/// The family of the game-data file readers.
class DatabaseReaderWriter {};

} // namespace brazemire
