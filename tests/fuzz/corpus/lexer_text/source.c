int main() { char* s = "a\x41\101\n"; c = '\200'; /* note */ x = 0x1F + 017 + 1.5e-3; }
// END
