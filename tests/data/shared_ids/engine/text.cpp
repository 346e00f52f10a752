// A constant inside one source file stays that file's own.
constexpr UINT kOwnDeleteText = 27441;
