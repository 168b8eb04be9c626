// The `overheat` executable: the game and its tools for designers, QA and support.
#include "app/OverheatMain.h"

int main(int argc, char** argv) { return OverheatMain(argc, argv); }
