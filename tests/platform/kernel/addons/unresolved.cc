// An add-on that calls a function no loaded object has, so loading it must fail.
extern "C" int function_nobody_defines();

extern "C" __attribute__((visibility("default"))) int add_on_call()
{
	return function_nobody_defines();
}
