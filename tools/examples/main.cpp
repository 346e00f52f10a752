// Writes the example documents of the five programs, each beside its readable
// JSON form, through each program's own save:
//   tvx_examples <folder> [program...]
// Without programs named, every program's examples are written.
#include <cstdio>
#include <cstring>

int WriteFootingsExamples(int argc, char** argv);
int WriteRcgirderExamples(int argc, char** argv);
int WriteSectlabExamples(int argc, char** argv);
int WriteSlabpunchExamples(int argc, char** argv);
int WriteSpanframeExamples(int argc, char** argv);

namespace {

struct Program {
  const char* name;
  int (*write)(int argc, char** argv);
};

const Program kPrograms[] = {
    {"spanframe", &WriteSpanframeExamples}, {"rcgirder", &WriteRcgirderExamples}, {"sectlab", &WriteSectlabExamples},
    {"slabpunch", &WriteSlabpunchExamples}, {"footings", &WriteFootingsExamples},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder of the examples> [program...]\n", argv[0]);
    return 2;
  }
  char* args[] = {argv[0], argv[1], nullptr};
  for (int i = 2; i < argc; ++i) {
    bool known = false;
    for (const Program& program : kPrograms) known = known || std::strcmp(program.name, argv[i]) == 0;
    if (!known) {
      std::fprintf(stderr, "no such program: %s\n", argv[i]);
      return 2;
    }
  }
  for (const Program& program : kPrograms) {
    bool chosen = argc == 2;
    for (int i = 2; i < argc; ++i) chosen = chosen || std::strcmp(program.name, argv[i]) == 0;
    if (!chosen) continue;
    if (const int status = program.write(2, args); status != 0) {
      std::fprintf(stderr, "%s: the examples were not written\n", program.name);
      return status;
    }
  }
  return 0;
}
