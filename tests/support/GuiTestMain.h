#pragma once

// The main of a test program that needs windows: a QApplication on the offscreen platform with the
// Chinese font, a strict dialog host in force between the tests' own scripted dialogs (any prompt
// nobody scripted fails the test), and after every test all windows unloaded and destroyed.
//
// In one source file of the test program:   KESTRUNE_GUI_TEST_MAIN()
// (the program is still added with kestrune_add_test; its own main takes the place of gtest_main).

namespace testsupport {

int runGuiTests(int argc, char** argv);

// Lets posted events run, destroys unloaded windows and other objects waiting for deletion.
void settleEvents();

} // namespace testsupport

#define KESTRUNE_GUI_TEST_MAIN()                                                                             \
    int main(int argc, char** argv) {                                                                        \
        return ::testsupport::runGuiTests(argc, argv);                                                       \
    }
