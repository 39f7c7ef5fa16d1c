#include <cstdio>

int main() {
    std::puts("helvo");
    return 0;
}
