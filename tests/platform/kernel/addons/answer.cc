// An add-on with one function and one variable for the image tests to find.
extern "C" {
__attribute__((visibility("default"))) int add_on_value = 7;

__attribute__((visibility("default"))) int add_on_answer()
{
	return 42;
}
}
