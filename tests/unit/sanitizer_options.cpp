// Out-of-memory paths are tested by asking for impossible sizes: under AddressSanitizer such a
// request must fail as it does on the system (nullptr, std::bad_alloc), not end the run.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
