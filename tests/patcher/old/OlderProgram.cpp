// An older installed program for the patch program to replace: only its version note matters.
int main() { return 0; }
