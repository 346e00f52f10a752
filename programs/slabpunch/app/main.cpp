// slabpunch: the punching-shear program.
#include "programs/slabpunch/app/gjen_app.h"

CTvxTornaApp theApp;

int main(int argc, char** argv) {
  GjenLinkResources();
  return TvxWinMain(theApp, argc, argv);
}
