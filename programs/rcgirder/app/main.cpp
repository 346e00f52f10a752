// rcgirder: the concrete beam program.
#include "programs/rcgirder/app/rcg_app.h"

CTvxRudalApp theApp;

int main(int argc, char** argv) {
  RcgLinkResources();
  return TvxWinMain(theApp, argc, argv);
}
