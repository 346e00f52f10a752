// footings: the foundation and retaining-wall program.
#include "programs/footings/app/geo_app.h"

CTvxHemsyApp theApp;

int main(int argc, char** argv) {
  GeoLinkResources();
  return TvxWinMain(theApp, argc, argv);
}
