#pragma once
// A scratch copy of the shipped content that a test may break one file of, to check that loading
// then fails naming that file and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace gametest {

// A scratch copy of the shipped content, removed again with the object.
struct ContentCopy {
    explicit ContentCopy(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              ("ferrous_content_" + std::to_string(::getpid()) + "_" + name)) {
        std::filesystem::remove_all(dir);
        std::filesystem::copy(FERROUS_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(dir); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::string Read(const std::string& file) const {
        std::ifstream in(dir / file);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
    // Replaces the first `from` in the copied `file` with `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(file, text);
    }

    std::filesystem::path dir;
};

class ContentCopyTest : public ::testing::Test {
protected:
    // Also called by tests for a fresh copy per case: the old copy goes first, it shares the folder.
    void SetUp() override {
        copy.reset();
        copy = std::make_unique<ContentCopy>(
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
        dir = copy->dir;
    }
    void TearDown() override { copy.reset(); }

    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        copy->Edit(file, from, to);
    }

    std::unique_ptr<ContentCopy> copy;
    std::filesystem::path dir;
};

}  // namespace gametest
