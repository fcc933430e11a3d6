/*
 * Backs the bake tests with a temporary root that holds a content folder and, beside it, the
 * output folder. SetUp writes a minimal valid catalogue, tests add or remove sources with write()
 * and remove(), and bake() runs the real Baker over them in this process. filesUnder(), read() and
 * reports() then look at what came out.
 */
#include "BakeFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brazemire::bake {

void BakeFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brazemire-bake-test-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's inside `pattern` itself, so the string holds
    // the real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    write(
        "catalogue/settings.json",
        R"({"width": 1025, "height": 771, "orientation": "landscape", "fullscreen": true, "id": "org.brazemire.test"})");
    catalogue(R"({"bootstrap": [], "common": []})");
}

void BakeFixture::TearDown() {
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

void BakeFixture::write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = content() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a bake reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void BakeFixture::remove(const std::string& relative) {
    std::filesystem::remove(content() / relative);
}

void BakeFixture::catalogue(const std::string& packs, const std::string& scenes) {
    // `packs` is pasted in as raw JSON, so a test can also pass text that is malformed.
    write("catalogue/packs.json", R"({"packs": )" + packs + "}");
    write("catalogue/scenes.json", scenes);
}

BakeReport BakeFixture::bake(BakeOptions options) {
    return bakeInto(output(), std::move(options));
}

BakeReport BakeFixture::bakeInto(const std::filesystem::path& output, BakeOptions options) {
    // These four settings overwrite whatever the caller set; the other options pass through,
    // except that 0 jobs becomes 4.
    options.content = content();
    options.output = output;
    // The baker's messages go to an unnamed temporary file, which disappears when it is closed
    // after the run.
    options.out = std::tmpfile();
    options.terminal = false;
    if (options.jobs == 0) {
        options.jobs = 4;
    }
    BakeReport report = Baker(options).run();
    std::fclose(options.out);
    return report;
}

std::map<std::string, std::string> BakeFixture::filesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Names are relative with forward slashes, so the results of two output folders can be
        // compared by key.
        std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_regular_file() && name != Baker::kStampFile && name != Baker::kLockFile) {
            files[name] = read(entry.path());
        }
    }
    return files;
}

std::string BakeFixture::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool BakeFixture::reports(const BakeReport& report, const std::string& file, const std::string& words) {
    for (const Diagnostic& problem : report.problems) {
        // Matches the end of the path, so "scenes.json" finds content/catalogue/scenes.json. An
        // empty `file` matches any problem, including one that names no file.
        bool namesFile = problem.file.size() >= file.size() &&
                         problem.file.compare(problem.file.size() - file.size(), file.size(), file) == 0;
        if (namesFile && problem.text().find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace brazemire::bake
