#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The application lives as long as the tests run; listing the tests needs
// none, so CTest can list them without a display.
class Application : public testing::Environment {
public:
    Application(int& count, char** arguments)
        : argc(count)
        , argv(arguments)
    {
    }

    void SetUp() override { application = std::make_unique<QApplication>(argc, argv); }
    void TearDown() override { application.reset(); }

private:
    int& argc;
    char** argv;
    std::unique_ptr<QApplication> application;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The window side runs threads (decoding) and an event loop: a death
    // test starts afresh rather than forking them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::AddGlobalTestEnvironment(new Application(argc, argv));
    return RUN_ALL_TESTS();
}
