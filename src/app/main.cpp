// tanjova: the desktop window.

#include "app/tanjova_app.h"

CTanjovaApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
