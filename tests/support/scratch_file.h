#pragma once
// Temporary files for the tests, each removed when its object goes.

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

// A file of our own in the temporary directory, removed when done.
// tmpfile() is not enough: the Windows runtime makes its names from the
// clock, and test processes running side by side under Wine then collide
// and get no file at all.
class ScratchFile {
  public:
    ScratchFile() {
        static std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("calc_test_" + std::to_string(seed()) + "_" + std::to_string(seed()));
        file_ = std::fopen(path_.string().c_str(), "w+b");
        if (!file_) throw std::runtime_error("cannot create " + path_.string());
    }
    ~ScratchFile() {
        std::fclose(file_);
        std::filesystem::remove(path_);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::FILE* get() const { return file_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::FILE* file_;
};
