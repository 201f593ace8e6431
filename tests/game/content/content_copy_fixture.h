#pragma once
// A scratch copy of the shipped content that a test may break one file of, to check that loading
// then fails naming that file and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gametest {

class ContentCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ferrous_content_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
        std::filesystem::remove_all(dir);
        std::filesystem::copy(FERROUS_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Replaces the first `from` in the copied `file` with `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / file) << text;
    }

    std::filesystem::path dir;
};

}  // namespace gametest
