// Links every object of one library with only the libraries below it (see
// tests/CMakeLists.txt): a call from a lower library into a higher one fails
// to link here. Running it only says that it linked.
int main() { return 0; }
