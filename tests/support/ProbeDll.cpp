// tessevo_probe.dll: a DLL with a name of the tests' own, which no system library has, for the
// tests of where a load by bare name may find a DLL. Loading it runs nothing.

extern "C" __declspec(dllexport) int TessevoProbe() { return 1; }
