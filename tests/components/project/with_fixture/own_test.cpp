int ownTest()
{
    return 2;
}
