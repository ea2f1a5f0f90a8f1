// Links one layer whole with the layers below it; nothing runs.
int main() { return 0; }
