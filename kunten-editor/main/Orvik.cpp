// The kunten editor runs only as an object server, started with /Embedding or /Automation. The
// server is not built yet, so every start ends at once, without a window and with the profile
// untouched.
int main() { return 0; }
