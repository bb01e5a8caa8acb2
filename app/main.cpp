// The danceclub program.
int main() {
    return 0;
}
