/*
 * Supplies the window tests' entry point through the shared macro.
 */
#include "support/GuiTestMain.h"

KESTRUNE_GUI_TEST_MAIN()
