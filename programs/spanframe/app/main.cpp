// spanframe: the continuous-beam statics program.
#include "programs/spanframe/app/span_app.h"

CTvxPilvoApp theApp;

int main(int argc, char** argv) {
  SpanLinkResources();
  return TvxWinMain(theApp, argc, argv);
}
