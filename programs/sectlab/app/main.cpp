// sectlab: the concrete cross-section program.
#include "programs/sectlab/app/sect_app.h"

CTvxKolm1App theApp;

int main(int argc, char** argv) {
  SectLinkResources();
  return TvxWinMain(theApp, argc, argv);
}
